#ifndef ZENTOKA_CSV_H
#define ZENTOKA_CSV_H

#include <algorithm>
#include <charconv>
#include <string>

// The pieces the program's CSV tables are made of, written the same way in every table.
namespace csv {

// The shortest text that reads back as v.
template <typename T>
void numero(std::string &s, T v)
{
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, v);
    s.append(texto, r.ptr);
}

// The same as a further field of a row.
template <typename T>
void campo(std::string &s, T v)
{
    s += ',';
    numero(s, v);
}

// A colour as the window draws it: #rrggbb, each component brought into 0 to 255.
inline void cor(std::string &s, const int c[3])
{
    static const char digitos[] = "0123456789abcdef";
    s += '#';
    for (int i = 0; i < 3; ++i) {
        const int v = std::clamp(c[i], 0, 255);
        s += digitos[v >> 4];
        s += digitos[v & 15];
    }
}

}  // namespace csv

#endif
