#pragma once
// KELVO_EXPORT marks what the shared library exports: the classes and free functions of the
// installed headers. The library is built with hidden visibility, so anything unmarked stays
// inside it and can change without breaking the programs that use it.

#if defined(__GNUC__) || defined(__clang__)
#define KELVO_EXPORT __attribute__((visibility("default")))
#else
#define KELVO_EXPORT
#endif
