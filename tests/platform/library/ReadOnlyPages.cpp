// A library the loaded-libraries test loads (no other test does): a function, and a table of names
// that the dynamic linker relocates when it loads the library.
namespace {
const char* const kNames[] = {"first", "second", "third"};
}  // namespace

extern "C" __attribute__((visibility("default"))) int ReadOnlyPagesAnswer() { return 42; }

extern "C" __attribute__((visibility("default"))) const char* ReadOnlyPagesName(int index) { return kNames[index]; }
