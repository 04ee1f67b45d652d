# The heavy headers nearly every file includes are compiled once per target.
function(glumhop_precompile target)
  target_precompile_headers(${target} PRIVATE
    <nlohmann/json.hpp> <spdlog/spdlog.h> <fmt/format.h>
    <functional> <map> <memory> <optional> <string> <string_view> <vector> ${ARGN})
endfunction()
