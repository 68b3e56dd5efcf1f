// Lets a test refuse the product's next nothrow array allocations: this
// executable replaces the global nothrow operator new[].
#pragma once

// The next count nothrow array allocations answer null.
void refuseArrayAllocations(int count);

// How many allocations were refused since the last call of refuseArrayAllocations.
int refusedArrayAllocations();
