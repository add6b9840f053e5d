// The particle definition files (property lists) of the game.
#pragma once

#include <map>
#include <string>

namespace content {

// File name -> XML text of every particle definition.
std::map<std::string, std::string> particle_definitions();
void write_particles(const std::string& dir);

// Base64 of a zlib-compressed PNG: the picture carried inside ExplodingRing.plist.
std::string embedded_ring_texture();

}  // namespace content
