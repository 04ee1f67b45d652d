#pragma once

// Heap allocations made by this program so far (every operator new).
namespace bench {
long long Allocations();
}
