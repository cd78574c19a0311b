#ifndef ZENTOKA_TABELAOPCOES_H
#define ZENTOKA_TABELAOPCOES_H

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The options of a command line, one entry each: its name, whether it takes a value, how the
// value is checked and where it goes, and its lines of help. The parsing, the refusal of an
// option given twice and the help text all come from the entries, so a new option is one line
// and an option no entry names is refused, never taken for another.
class TabelaOpcoes {
public:
    // Checks and stores a value; gives the message of a refusal, or an empty text.
    using Tratar = std::function<std::string(const std::string &valor)>;

    // In each, rotulo is the option as the help shows it, its name first ("--load FILE"), and
    // ajuda its description, lines separated by '\n'.
    void sinal(const std::string &rotulo, bool &destino, const std::string &ajuda);
    void natural(const std::string &rotulo, std::uint32_t minimo, std::uint32_t maximo,
                 std::optional<std::uint32_t> &destino, const std::string &ajuda);
    void natural(const std::string &rotulo, std::uint32_t minimo, std::uint32_t maximo,
                 std::uint32_t &destino, const std::string &ajuda);
    // A file name: any text but the empty one.
    void arquivo(const std::string &rotulo, std::string &destino, const std::string &ajuda);
    void valor(const std::string &rotulo, Tratar tratar, const std::string &ajuda);
    // An option this program does not take, refused with its own message, with or without a
    // value, where any other unknown option gets the plain one; not in the help.
    void recusada(const std::string &nome, const std::string &mensagem);
    // Another name of the option nome, shown before it in the help ("-h, --help").
    void apelido(const std::string &curto, const std::string &nome);
    // Lines of the help text between the options: titles, notes, blank lines.
    void texto(const std::string &linhas);
    // A line of help in the options' columns that no option stands behind.
    void linha(const std::string &rotulo, const std::string &ajuda);
    // The arguments that are no option, as after "--", go to destino in their order; without
    // this, they are refused.
    void restantes(std::vector<std::string> &destino) { resto = &destino; }

    // False, with erro() set to one line, at the first argument that is not valid.
    bool analisar(const std::vector<std::string> &args);
    const std::string &erro() const { return mensagem; }
    // Whether the option, by its long name, was on the command line.
    bool dada(const std::string &nome) const { return vistas.count(nome) != 0; }

    std::string ajuda() const;

    // "a whole number from minimo to maximo"
    static std::string faixa(std::uint32_t minimo, std::uint32_t maximo);
    // Only plain decimal digits: no sign, no spaces, nothing after the number.
    static bool lerNatural(const std::string &texto, std::uint32_t minimo, std::uint32_t maximo,
                           std::uint32_t &valor);
    // "WxH", each side read as lerNatural reads it, of any size.
    static bool lerTamanho(const std::string &texto, std::uint32_t &largura,
                           std::uint32_t &altura);

private:
    struct Entrada {
        std::string nome;    // empty for a line of text
        std::string curto;   // "-h"
        std::string rotulo;  // empty for a line of text
        std::string ajuda;
        bool comValor = false;
        std::function<void()> marcar;  // an option without a value
        Tratar tratar;                 // an option with one
        std::string recusa;            // an option refused, with this message
    };

    Entrada &acrescentar(const std::string &rotulo, const std::string &ajuda);
    const Entrada *procurar(const std::string &nome) const;
    bool falhar(std::string texto);

    std::vector<Entrada> entradas;
    std::vector<std::string> *resto = nullptr;
    std::set<std::string> vistas;
    std::string mensagem;
};

#endif
