// File permissions that hold for the test even when it runs as root: while a
// WithoutFileOverride lives, the calling thread cannot override read, write and search
// permissions (root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH are set aside), so a
// read-only file or folder refuses it as it refuses any user.
#pragma once

class WithoutFileOverride {
public:
    WithoutFileOverride();
    ~WithoutFileOverride();
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

    // False when the override could not be set aside (it is then still in force).
    bool Active() const { return active_; }

private:
    bool active_ = false;
    unsigned effective_ = 0;  // the first word of the effective set before
};
