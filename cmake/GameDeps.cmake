# Libraries the game layer needs beyond the platform's: OpenSSL's crypto for
# the older encrypted form of the stored record.
find_package(OpenSSL REQUIRED)
target_link_libraries(glumhop_data PUBLIC OpenSSL::Crypto)
# libcurl posts the analytics events to a collector.
find_package(CURL REQUIRED)
target_link_libraries(glumhop_services PUBLIC CURL::libcurl)
