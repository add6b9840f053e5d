// Two runs of the generator give identical files, so a rebuild never changes the game's content.
#include <gtest/gtest.h>

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the tool
// inherits the test's environment.
extern char** environ;

namespace {

// Runs a program to its end and returns its exit status, or -1 if it could not be started or was
// ended by a signal. posix_spawn does not search PATH, so args[0] must be a path.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Collects file paths relative to the starting directory, such as "x/y.png", so that two trees
// with different roots can be compared. A directory that cannot be opened adds nothing.
void list(const std::string& dir, const std::string& rel, std::vector<std::string>& out) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // Following these two would make the recursion go round in circles.
        if (n == "." || n == "..") continue;
        struct stat st;
        std::string path = dir + "/" + n, r = rel.empty() ? n : rel + "/" + n;
        if (stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            list(path, r, out);
        else
            out.push_back(r);
    }
    closedir(d);
}

std::string read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

TEST(ContentGeneration, TwoRunsGiveIdenticalFiles) {
    char tmpl[] = "/tmp/quorvel-content-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable array and not a string
    // literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string base = tmpl;
    const std::string tool = QUORVEL_CONTENT_TOOL;
    for (const char* run_name : {"a", "b"}) {
        std::string out = base + "/" + run_name;
        // one part of the pictures (a cross-section of every kind), the particles, the sounds
        ASSERT_EQ(run({tool, "pictures", out, "0", "5"}), 0);
        ASSERT_EQ(run({tool, "particles", out}), 0);
        ASSERT_EQ(run({tool, "sounds", out, base + "/" + run_name + "-wav"}), 0);
    }
    std::vector<std::string> a, b;
    list(base + "/a", "", a);
    list(base + "/b", "", b);
    // readdir gives names in no fixed order, so both lists are sorted before they are compared.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b);
    // Two empty trees would be equal as well, so this makes sure that there was something to
    // compare.
    ASSERT_GT(a.size(), 50u);
    for (const std::string& f : a) EXPECT_EQ(read(base + "/a/" + f), read(base + "/b/" + f)) << f << " differs";
    run({"/bin/rm", "-rf", base});
}

}  // namespace
