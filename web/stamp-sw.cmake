# Writes the service worker with VERSION set to a digest of the game's files, so that a new build
# replaces the offline copy of an old one at the next visit.
#   cmake -DIN=sw.js -DOUT=www/sw.js -DWWW=www -P stamp-sw.cmake
set(digest "")
foreach(f quorvel.js quorvel.wasm quorvel.data index.html manifest.webmanifest icon.png)
  file(SHA256 ${WWW}/${f} h)
  string(APPEND digest ${h})
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 16 digest)
file(READ ${IN} text)
string(REPLACE "const VERSION = 'quorvel-1';" "const VERSION = 'quorvel-${digest}';" text "${text}")
file(WRITE ${OUT} "${text}")
