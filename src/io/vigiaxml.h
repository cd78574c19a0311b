#ifndef ZENTOKA_VIGIAXML_H
#define ZENTOKA_VIGIAXML_H

#include <cstddef>
#include <cstdint>

// Watches the text of an XML file before the toolkit's parser sees it, for what would make the
// parser take memory or time out of proportion to the text: entity references (each may expand
// to thousands of characters, and the parser expands all of an attribute or a declaration before
// anyone can look at it), start tags with very many attributes and attribute defaults declared
// in the document type (the parser compares every attribute of an element with every other).
// The program never writes entities nor declarations, so the bounds only meet hostile files.
// It reads characters as the parser will see them; a reference or a tag that could be one
// counts, so it may count more than the parser makes, never less.
class VigiaXml {
public:
    // What one reference may add, and what all of them may add together (in characters).
    explicit VigiaXml(std::int64_t expansaoPorReferencia);

    static constexpr std::int64_t expansaoMaxima = std::int64_t(1) << 22;
    static constexpr int atributosPorMarca = 256;
    static constexpr int padroesDeclarados = 64;

    // Looks at n more characters; gives how many of them may go to the parser: n, or the
    // place of the first character past a bound, after which nothing more may go.
    template <class C>
    std::size_t examinar(const C *texto, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t c = static_cast<std::uint32_t>(texto[i]);
            // Outside comments, instructions, sections and openings only these matter.
            if ((estado == Texto || estado == Marca || estado == Aspas) && !especial(c))
                continue;
            if (!ver(c))
                return i;
        }
        return n;
    }

    bool excedido() const { return parado; }

private:
    static bool especial(std::uint32_t c)
    {
        return c == '<' || c == '>' || c == '&' || c == '%' || c == '"' || c == '\'' || c == '=';
    }

    enum Estado { Texto, Abertura, Marca, Aspas, Comentario, Instrucao, Cdata, Referencia };

    bool ver(std::uint32_t c);
    bool emMarca(std::uint32_t c);
    void abrir(std::uint32_t c);
    void abertura();
    void referencia(Estado de, std::uint32_t c);
    bool referenciar(std::uint32_t c);
    bool contar(std::int64_t custo);

    std::int64_t porReferencia;
    std::int64_t expandido = 0;
    Estado estado = Texto;
    Estado antes = Texto;  // where a reference was met
    char prefixo[10] = {};
    int tamanhoPrefixo = 0;
    char nome[6] = {};
    int tamanhoNome = 0;
    bool percentual = false;
    bool declaracaoDeAtributos = false;
    std::uint32_t aspa = 0;
    std::uint32_t fim1 = 0, fim2 = 0;  // the last two characters of a comment, instruction or section
    int iguais = 0;
    int padroes = 0;
    bool parado = false;
};

#endif
