#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

// Makes a file unreadable for this thread, as a file of another user would be: mode 000, and
// while the object lives this thread gives up the superuser's right to read anyway (tests often
// run as root, whom permissions do not stop). `works()` says whether the file is now unreadable.
class Unreadable {
public:
    explicit Unreadable(const std::filesystem::path& file) : file_(file) {
        ::chmod(file_.c_str(), 0);
        if (::syscall(SYS_capget, &header_, saved_) == 0) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
            lowered[0].effective &= ~kOverrides;
            lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        }
    }
    ~Unreadable() {
        if (lowered_) {
            ::syscall(SYS_capset, &header_, saved_);
        }
        ::chmod(file_.c_str(), 0644);
    }
    Unreadable(const Unreadable&) = delete;
    Unreadable& operator=(const Unreadable&) = delete;

    bool works() const {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
        return true;
    }

private:
    std::filesystem::path file_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};
