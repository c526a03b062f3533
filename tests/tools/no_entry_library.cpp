// A loadable library without the plugin entry point: what a host meets when pointed at the
// wrong shared library.
#if defined(_WIN32)
extern "C" __declspec(dllexport) int notPlugMain() { return 0; }
#else
extern "C" __attribute__((visibility("default"))) int notPlugMain() { return 0; }
#endif
