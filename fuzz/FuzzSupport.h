#pragma once

#include <spdlog/spdlog.h>

// Readers log what they reject; millions of inputs would drown the run.
// Include in exactly one file of each fuzz target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}
