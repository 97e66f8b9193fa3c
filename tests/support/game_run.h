// Runs the real program headless over a copy of the game folder, with a
// script, and collects what it wrote and how it ended.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarvik::test {

namespace fs = std::filesystem;

struct GameRun {
    int exit_code = -1;
    std::string out;  // standard output: the texts the player read
    std::string err;
};

// A fresh copy of the game folder the build laid out (empty when there is
// none yet), removed again at the end of the test.
class GameFolder {
public:
    explicit GameFolder(const std::string& name)
        // The process id keeps test runs of other builds on this machine
        // out of each other's folders.
        : dir_(fs::temp_directory_path() /
               ("tarvik_e2e_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (fs::is_directory(TARVIK_GAME_DIR))
            fs::copy(TARVIK_GAME_DIR, dir_, fs::copy_options::recursive);
    }
    ~GameFolder() { fs::remove_all(dir_); }
    fs::path path(const std::string& file) const { return dir_ / file; }
    bool has(const std::string& file) const { return fs::exists(path(file)); }

    // The script holds one key or command a line; a time limit keeps a
    // program that waits for ever from stalling the tests.
    GameRun run(const std::string& script, int seed = 1) const {
        std::ofstream(dir_ / "script.txt") << script;
        const std::string cmd = "timeout 60 '" TARVIK_BINARY "' --headless --dir '" +
                                dir_.string() + "' --script '" + (dir_ / "script.txt").string() +
                                "' --seed " + std::to_string(seed) + " >'" + (dir_ / "out.txt").string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "'";
        return execute(cmd);
    }

    // The program with any command line, from this folder, with settings
    // of the environment before it as a shell takes them ("A=1 B=").
    GameRun run_with(const std::string& args, const std::string& env = "") const {
        const std::string cmd = "cd '" + dir_.string() + "' && " + env + " timeout 60 '" TARVIK_BINARY "' " +
                                args + " >'" + (dir_ / "out.txt").string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "' </dev/null";
        return execute(cmd);
    }
    const fs::path& dir() const { return dir_; }

private:
    // Runs a command that leaves the program's output in out.txt and err.txt.
    GameRun execute(const std::string& cmd) const {
        GameRun r;
        const int status = std::system(cmd.c_str());
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read(dir_ / "out.txt");
        r.err = read(dir_ / "err.txt");
        return r;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

// The build lays out every data file a battle reads; a folder without one
// is a broken build, never a reason to pass over a test.
inline bool playable(const GameFolder& game) {
    for (const char* f : {"C-TARVIK.DAT", "GUN1942.DAT", "TVKAIR.DAT", "HAWAII.DAT", "TARVIK-1.DAT", "TARVIK-2.DAT",
                          "TARVIK-3.DAT", "TARVIK-4.DAT", "TARVIK-5.DAT", "tvk.mnu"})
        if (!game.has(f)) return false;
    return true;
}

}  // namespace tarvik::test
