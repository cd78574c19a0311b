#include "run/versao.h"

#if defined(__GLIBC__) || __has_include(<gnu/libc-version.h>)
#include <gnu/libc-version.h>
#define ZENTOKA_GLIBC 1
#endif

std::string Versao::bibliotecaC()
{
#ifdef ZENTOKA_GLIBC
    // The library the program runs on, which may be newer than the one it was built against.
    return std::string("glibc ") + gnu_get_libc_version();
#else
    return "unknown";
#endif
}
