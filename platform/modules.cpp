// Finding and loading the platform's modules.
#include "platform/modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Follows the kernel's link to the running executable, so the result depends on neither the
// working directory nor argv[0]. An empty path means the link could not be read.
fs::path BinaryFolder() {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : binary.parent_path();
}

}  // namespace

void* FindModuleFunction(std::string_view file_name, const char* symbol, std::string& error) {
    const fs::path folder = BinaryFolder();
    if (folder.empty()) {
        error = "the running binary's folder is unknown";
        return nullptr;
    }
    error.clear();
    for (const fs::path& modules :
         {folder / "lib" / "lexivant", folder.parent_path() / "lib" / "lexivant"}) {
        const fs::path file = modules / file_name;
        std::error_code missing;
        if (!fs::is_regular_file(file, missing)) continue;
        // Local: the module's own copies of the libraries it was linked with stay its own.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A file that exists but does not load ends the search: the second folder is not tried,
        // and the loader's own message goes to the caller.
        if (!module) {
            error = dlerror();
            return nullptr;
        }
        void* function = dlsym(module, symbol);
        // The handle is never closed, since the returned address points into the module and would
        // dangle once it was unloaded.
        if (!function) error = file.string() + " has no " + symbol;
        return function;
    }
    error = "no " + std::string(file_name) + " in " + (folder / "lib" / "lexivant").string() +
            " or " + (folder.parent_path() / "lib" / "lexivant").string();
    return nullptr;
}

}  // namespace platform
