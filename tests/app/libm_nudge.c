// Preloaded into the program by PortableReplay: every elementary function of the C library
// returns its result moved up by one ulp, for the calls made from the file whose path holds
// $DOJO_NUDGE_CALLS_FROM (all calls when it is unset). Another C library rounds some results
// differently; this one rounds all of them differently, so a replay that depends on any of
// them shows it at once.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

typedef double (*DoubleOfOne)(double);
typedef float (*FloatOfOne)(float);
typedef double (*DoubleOfTwo)(double, double);
typedef float (*FloatOfTwo)(float, float);
typedef void (*DoubleSinCos)(double, double*, double*);
typedef void (*FloatSinCos)(float, float*, float*);

// The C library's own function of that name (POSIX's way of turning dlsym's answer into a
// function pointer).
static void* next_named(const char* name) {
    return dlsym(RTLD_NEXT, name);
}
#define FIND(slot, name) \
    if (!(slot)) *(void**)(&(slot)) = next_named(name)

// Whether the call returning to `ra` comes from the chosen file; remembered per return address,
// as the sound synthesis makes millions of calls from a few places.
static int nudged(void* ra) {
    enum { kSlots = 4096 };
    static void* seen[kSlots];
    static signed char answer[kSlots];
    const uintptr_t slot = ((uintptr_t)ra >> 4) % kSlots;
    if (seen[slot] == ra) return answer[slot];
    const char* only = getenv("DOJO_NUDGE_CALLS_FROM");
    Dl_info info;
    const int yes = !only || (dladdr(ra, &info) && info.dli_fname && strstr(info.dli_fname, only));
    seen[slot] = ra;
    answer[slot] = (signed char)yes;
    return yes;
}

#define DOUBLE_OF_ONE(name)                                                      \
    double name(double x) {                                                      \
        static DoubleOfOne real;                                                 \
        FIND(real, #name);                                                       \
        const double r = real(x);                                                \
        return nudged(__builtin_return_address(0)) ? nextafter(r, INFINITY) : r; \
    }
#define FLOAT_OF_ONE(name)                                                        \
    float name(float x) {                                                         \
        static FloatOfOne real;                                                   \
        FIND(real, #name);                                                        \
        const float r = real(x);                                                  \
        return nudged(__builtin_return_address(0)) ? nextafterf(r, INFINITY) : r; \
    }
#define DOUBLE_OF_TWO(name)                                                      \
    double name(double y, double x) {                                            \
        static DoubleOfTwo real;                                                 \
        FIND(real, #name);                                                       \
        const double r = real(y, x);                                             \
        return nudged(__builtin_return_address(0)) ? nextafter(r, INFINITY) : r; \
    }
#define FLOAT_OF_TWO(name)                                                        \
    float name(float y, float x) {                                                \
        static FloatOfTwo real;                                                   \
        FIND(real, #name);                                                        \
        const float r = real(y, x);                                               \
        return nudged(__builtin_return_address(0)) ? nextafterf(r, INFINITY) : r; \
    }
#define BOTH_OF_ONE(name) DOUBLE_OF_ONE(name) FLOAT_OF_ONE(name##f)
#define BOTH_OF_TWO(name) DOUBLE_OF_TWO(name) FLOAT_OF_TWO(name##f)

BOTH_OF_ONE(sin)
BOTH_OF_ONE(cos)
BOTH_OF_ONE(tan)
BOTH_OF_ONE(asin)
BOTH_OF_ONE(acos)
BOTH_OF_ONE(atan)
BOTH_OF_ONE(sinh)
BOTH_OF_ONE(cosh)
BOTH_OF_ONE(tanh)
BOTH_OF_ONE(exp)
BOTH_OF_ONE(exp2)
BOTH_OF_ONE(expm1)
BOTH_OF_ONE(log)
BOTH_OF_ONE(log2)
BOTH_OF_ONE(log10)
BOTH_OF_ONE(log1p)
BOTH_OF_ONE(cbrt)
BOTH_OF_TWO(atan2)
BOTH_OF_TWO(pow)
BOTH_OF_TWO(hypot)

void sincos(double x, double* s, double* c) {
    static DoubleSinCos real;
    FIND(real, "sincos");
    real(x, s, c);
    if (!nudged(__builtin_return_address(0))) return;
    *s = nextafter(*s, INFINITY);
    *c = nextafter(*c, INFINITY);
}

void sincosf(float x, float* s, float* c) {
    static FloatSinCos real;
    FIND(real, "sincosf");
    real(x, s, c);
    if (!nudged(__builtin_return_address(0))) return;
    *s = nextafterf(*s, INFINITY);
    *c = nextafterf(*c, INFINITY);
}
