#pragma once
// Mesa's rasterisers on the CPU (llvmpipe, softpipe): what a GPU keeps in its own memory they keep
// in the process's heap, above all the binned triangles of the scenes they are drawing.

namespace rt::gl {

// True when the current context draws with a rasteriser on the CPU.
bool is_software_rasteriser();

// Keeps the freed top of the heap instead of handing it back to the system at once. llvmpipe
// frees a scene's binned triangles when it has drawn them and allocates the next scene's right
// after; given back, those pages are faulted in and zeroed again for every scene (a million page
// faults in 600 frames of a mission, a third of the frame time once frames are drawn in batches).
// What is kept is reused by the next scene, so the peak stays where it was.
void keep_heap_top_for_rasteriser();

}  // namespace rt::gl
