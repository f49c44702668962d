#pragma once

namespace platform {

// The browser's persistent storage under the data folder: the page mounts it (IndexedDB) at
// the folder before the program starts and reads what an earlier visit saved; `persist` copies
// the folder into it after a write. Copies never overlap: one asked for while another runs
// follows it. Each copy is one storage transaction, so a tab closed in the middle of one keeps
// everything the copy before it held.
class WebStorage {
public:
    static void persist();
};

}  // namespace platform
