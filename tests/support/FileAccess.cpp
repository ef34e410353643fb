/*
 * Sets aside CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH in the calling thread's effective
 * capabilities for the life of a WithoutFileOverride. It uses raw capget and capset with the
 * version-3 header, whose data has two words; only the first word is touched, since both
 * capabilities fall within it. The constructor saves that word, clears the two bits, and sets
 * active_ only if the write succeeds. The destructor puts the saved word back only when active_ is
 * set.
 */
#include "FileAccess.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Capabilities {
    // A pid of 0 names the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
};

bool Read(Capabilities& caps) {
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool Write(Capabilities& caps) {
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

}  // namespace

WithoutFileOverride::WithoutFileOverride() {
    Capabilities caps;
    // If the capabilities cannot be read, active_ stays false and nothing is changed.
    if (!Read(caps)) return;
    effective_ = caps.data[0].effective;
    caps.data[0].effective &= ~kOverrides;
    active_ = Write(caps);
}

WithoutFileOverride::~WithoutFileOverride() {
    if (!active_) return;
    Capabilities caps;
    // Reads the current state again, so every other field is written back as it now stands and
    // only the effective word changes.
    if (!Read(caps)) return;
    caps.data[0].effective = effective_;
    Write(caps);
}
