#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// libcurl's entry points, loaded on the first request rather than at start:
// libcurl brings some thirty libraries of its own (TLS, Kerberos, LDAP...),
// which a run that never goes on the network should not map and start.
struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);

    // The library, loaded and globally initialised once; null, with the
    // reason in `error`, when it cannot be loaded.
    static const CurlLibrary* Get(std::string* error);
};

}  // namespace platform
