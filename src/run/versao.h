#ifndef ZENTOKA_VERSAO_H
#define ZENTOKA_VERSAO_H

// The program's version, and the source revision it was built from ("" when unknown);
// written by the build.
class Versao {
public:
    static const char *programa();
    static const char *revisao();
};

#endif
