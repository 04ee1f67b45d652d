/*
 * Opens libcurl at run time and fills a table of function pointers from it. The first call to Get
 * runs Load, which looks up the symbols through Resolve and then runs the global initialisation.
 * The outcome, good or bad, stays in one static object that later calls only read.
 */
#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

struct Loaded {
    CurlLibrary api{};
    bool ok = false;
    std::string error;
};

// F is deduced from the destination, so the symbol is cast to the type its callers use.
template <class F>
bool Resolve(void* lib, const char* name, F& out, std::string& error) {
    void* sym = dlsym(lib, name);
    if (!sym) {
        error = std::string("libcurl has no ") + name;
        return false;
    }
    out = reinterpret_cast<F>(sym);
    return true;
}

Loaded Load() {
    Loaded l;
    // The soname of the ABI the headers describe, as the linker would have
    // recorded it.
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        l.error = std::string("libcurl could not be loaded: ") + (why ? why : "unknown reason");
        return l;
    }
    CURLcode (*global_init)(long) = nullptr;
    CurlLibrary& a = l.api;
    // The chain stops at the first missing symbol, so the error names that one and global_init is
    // not called while null.
    l.ok = Resolve(lib, "curl_global_init", global_init, l.error) &&
           Resolve(lib, "curl_easy_init", a.easy_init, l.error) &&
           Resolve(lib, "curl_easy_setopt", a.easy_setopt, l.error) &&
           Resolve(lib, "curl_easy_perform", a.easy_perform, l.error) &&
           Resolve(lib, "curl_easy_getinfo", a.easy_getinfo, l.error) &&
           Resolve(lib, "curl_easy_cleanup", a.easy_cleanup, l.error) &&
           Resolve(lib, "curl_easy_strerror", a.easy_strerror, l.error) &&
           Resolve(lib, "curl_slist_append", a.slist_append, l.error) &&
           Resolve(lib, "curl_slist_free_all", a.slist_free_all, l.error);
    if (l.ok && global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.ok = false;
        l.error = "libcurl could not initialise";
    }
    // Kept loaded for the life of the process, as a linked library would be.
    return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    // Several workers may arrive here together; one loads while the others wait. A failed load is
    // kept as well, not tried again.
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace platform
