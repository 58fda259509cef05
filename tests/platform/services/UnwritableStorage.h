#pragma once
// Real storage that refuses writes, made the way this machine allows. Root writes through file
// permissions, so for root a folder is made read-only with the immutable attribute (needs
// CAP_LINUX_IMMUTABLE) or a read-only bind mount (CAP_SYS_ADMIN); an ordinary user loses the
// write permission. A full disk is a small tmpfs filled up (CAP_SYS_ADMIN). Where nothing works
// (a container without the capabilities) Ready() is false and Why() says what was tried.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

// True when nothing can be created in `folder`.
inline bool RefusesNewFiles(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

// The folder and every file in it read-only until destroyed.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            files_.push_back(entry.path());
        }
        if (::geteuid() != 0) {
            Chmod(0444, 0555);
            if (Check("write permission taken away")) return;
            Chmod(0644, 0755);
        }
        if (SetImmutable(true)) {
            if (Check("immutable attribute")) return;
            SetImmutable(false);
        }
        if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0) {
            mounted_ = true;
            if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) == 0 &&
                Check("read-only bind mount")) {
                return;
            }
        }
        Restore();
        why_ =
            "no way to make a folder read-only here: not root-less, no immutable attribute, "
            "no bind mount";
    }
    ~ReadOnlyFolder() { Restore(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Why() const { return why_; }

  private:
    bool Check(const char* how) {
        ready_ = RefusesNewFiles(folder_);
        if (ready_) why_ = how;
        return ready_;
    }
    void Chmod(int files, int folder) {
        std::error_code ec;
        for (const auto& file : files_) {
            std::filesystem::permissions(file, std::filesystem::perms(files), ec);
        }
        std::filesystem::permissions(folder_, std::filesystem::perms(folder), ec);
        chmodded_ = files == 0444;
    }
    static bool SetFlag(const std::filesystem::path& path, bool on) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    bool SetImmutable(bool on) {
        bool ok = true;
        for (const auto& file : files_) ok = SetFlag(file, on) && ok;
        ok = SetFlag(folder_, on) && ok;
        immutable_ = on && ok;
        return ok;
    }
    void Restore() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        mounted_ = false;
        if (immutable_) SetImmutable(false);
        if (chmodded_) Chmod(0644, 0755);
        ready_ = false;
    }

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
    bool ready_ = false;
    bool chmodded_ = false;
    bool immutable_ = false;
    bool mounted_ = false;
    std::string why_;
};

// A small tmpfs mounted on `folder` (which must be empty) for as long as this lives; Fill()
// takes its last free byte.
class SmallDisk {
  public:
    explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=1m,mode=0755") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Ready() const { return mounted_; }
    // Takes every free byte; true when not one more byte can be written afterwards.
    bool Fill() {
        const std::filesystem::path filler = folder_ / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const std::string block(4096, 'x');
        for (size_t size = block.size(); size > 0;) {
            if (::write(fd, block.data(), size) < 0) size /= 2;
        }
        ::close(fd);
        const std::filesystem::path probe = folder_ / "probe";
        const int test = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const bool full = test < 0 || ::write(test, "x", 1) < 0;
        if (test >= 0) ::close(test);
        ::unlink(probe.c_str());
        return full;
    }

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace platform::testing
