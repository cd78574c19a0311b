#ifndef ZENTOKA_ERROARQUIVO_H
#define ZENTOKA_ERROARQUIVO_H

#include <stdexcept>
#include <string>

// A file that could not be read or written: the system's error number when one is known (0
// otherwise), the file's name and the whole message. Python sees it as OSError.
class ErroArquivo : public std::runtime_error {
public:
    ErroArquivo(int n, std::string arquivo, const std::string &texto)
        : std::runtime_error(texto), numero(n), nome(std::move(arquivo))
    {
    }

    int numero;
    std::string nome;
};

#endif
