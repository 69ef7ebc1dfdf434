// The sanitizer build only: shared libraries stay loaded until the process
// ends. Mesa unloads its OpenGL driver (swrast_dri.so, and LLVM with it) when
// the display closes, and Allegro its modules. LeakSanitizer, which looks at
// the end, then no longer sees the blocks that those libraries' own
// variables hold, and cannot name the frames of their unmapped code: it
// reports every such block as a leak from "<unknown module>". With the
// libraries kept, a leak it reports is one, and its stack is readable.
//
// The executables export this definition (CMakeLists.txt), so it takes the
// place of the C library's for every library the process loads.
extern "C" int dlclose(void *)
{
    return 0;
}
