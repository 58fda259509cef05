#pragma once
// A data folder of its own, on the disk the working folder lives on (not a memory-backed /tmp),
// removed with its content at the end.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::current_path() / "bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace bench
