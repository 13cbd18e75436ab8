// Linked into every program of a sanitizer build, and only there.

// SDL unloads D-Bus and the GL library at exit, and the GL library unloads
// its driver. Their globals go with them, and with those the only pointers
// to a few allocations they keep for the life of the process, which leak
// checking then reports as leaks nobody can fix or even name (the code that
// made them is gone). Keeping every library loaded until the process ends
// leaves leak checking the leaks that are real.
extern "C" int dlclose(void*) { return 0; }

// D-Bus keeps a connection buffer for the process's life (freed only by a
// shutdown call that SDL does not make).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
