/*
 * Forks and executes the game in a folder of its own, watches it by polling and collects how it
 * ended. The constructor returns while the child still runs; signal() and waitForText() work on it
 * until wait() reaps it, gathers exit code, signal, peak memory and output, and forgets the
 * process id. The free functions prepare a run: an empty folder, a tree of links to the assets,
 * arguments and hand-made PNG bytes.
 */
#include "tests/reliability/child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace reliability {

std::string freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("quorvel-reliability-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

void put32(std::string& bytes, uint32_t v, bool big) {
    // The cast keeps the low byte of each shift: 4096 (0x1000) becomes 00 00 10 00 big-endian and
    // 00 10 00 00 little-endian.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(big ? v >> (24 - 8 * i) : v >> (8 * i));
}

std::string pngChunk(const char* type, const std::string& data) {
    std::string out;
    put32(out, static_cast<uint32_t>(data.size()));
    // A PNG chunk's CRC covers the type and the data but not the length, so these two are joined
    // apart.
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out,
          static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return out;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Child::Child(const std::string& dir, const std::vector<std::string>& args, int outFd, int errFd) : dir_(dir) {
    filesOut_ = outFd < 0;
    filesErr_ = errFd < 0;
    std::vector<std::string> argv{QUORVEL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    // The parent leaves here. The code below ends in execv or _exit, so the child never returns
    // into the test, and exit codes 120 to 122 tell which step failed.
    if (pid_ != 0) return;
    // The child: its folder, its outputs, the default signal handling, then the game.
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    int o = outFd >= 0 ? outFd : ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = errFd >= 0 ? errFd : ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0) ::_exit(121);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(e, STDERR_FILENO);
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
    // Ignored signals stay ignored across exec, so without this the game would inherit them from
    // the test process.
    for (int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(122);
}

void Child::signal(int s) {
    // After wait() pid_ is -1, and kill() with -1 would signal every process it may reach.
    if (pid_ > 0) ::kill(pid_, s);
}

bool Child::waitForText(const std::string& file, const std::string& text, double limitSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (std::chrono::steady_clock::now() < until) {
        if (readText((fs::path(dir_) / file).string()).find(text) != std::string::npos) return true;
        siginfo_t info{};
        // WNOWAIT leaves the ended child for wait() to reap. While it still runs waitid also
        // returns 0, but si_pid stays 0.
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_)
            return false;  // it ended first
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

Ended Child::wait(double limitSeconds) {
    Ended r;
    r.dir = dir_;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    int status = 0;
    rusage ru{};
    for (;;) {
        pid_t got = ::wait4(pid_, &status, WNOHANG, &ru);
        if (got == pid_) break;
        if (std::chrono::steady_clock::now() >= until) {
            // The second wait4 blocks until the killed child is gone, so status and usage get
            // filled and no zombie stays.
            r.hung = true;
            ::kill(pid_, SIGKILL);
            ::wait4(pid_, &status, 0, &ru);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.peakKb = ru.ru_maxrss;
    if (filesOut_) r.out = readText((fs::path(dir_) / "out.txt").string());
    if (filesErr_) r.err = readText((fs::path(dir_) / "err.txt").string());
    return r;
}

std::vector<std::string> gameArgs(const std::string& assets) {
    return {"--headless", "--assets", assets, "--save-dir", "save", "--seed", "1", "--log", "log.txt"};
}

std::string shadowAssets(const std::string& name) {
    fs::path dir = fs::path(freshDir(name)) / "assets";
    fs::path real = QUORVEL_RELIABILITY_ASSETS;
    fs::create_directories(dir);
    // The iterator gives a folder before its contents, so it exists when links are put into it.
    for (auto it = fs::recursive_directory_iterator(real); it != fs::recursive_directory_iterator(); ++it) {
        fs::path rel = fs::relative(it->path(), real);
        if (it->is_directory())
            fs::create_directories(dir / rel);
        else
            fs::create_symlink(it->path(), dir / rel);
    }
    return dir.string();
}

}  // namespace reliability
