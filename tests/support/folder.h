// Runs a test in another folder (where the readers find their files by
// their plain names) and goes back where it was.
#pragma once
#include <filesystem>

namespace tarvik::test {

class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

}  // namespace tarvik::test
