#ifndef ZENTOKA_LEITORXML_H
#define ZENTOKA_LEITORXML_H

#include "io/vigiaxml.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cstdio>
#include <optional>
#include <string>

// The toolkit's XML tokens of a whole stream, read a piece at a time, with the bounds that keep
// every input within a time and memory in proportion to its size: what VigiaXml watches before
// the parser, nesting deeper than any file of the program, and text kept from entities and
// declared defaults far beyond the size of the file. Passing a bound is an error like a
// parse error: the tokens before it stand.
class LeitorXml {
public:
    explicit LeitorXml(FILE *f);
    // The same over a text already read.
    explicit LeitorXml(const QByteArray &texto);
    LeitorXml(const LeitorXml &) = delete;
    LeitorXml &operator=(const LeitorXml &) = delete;

    // The next token; Invalid once the stream is done or broken. EndDocument comes only at
    // the end of the stream.
    QXmlStreamReader::TokenType proximo();
    // The token just read, its attributes and texts.
    const QXmlStreamReader &xml() const { return r; }
    // True when the stream was unreadable, not well-formed or passed a bound.
    bool falhou() const { return erro || r.hasError() || vigia.excedido(); }
    // Why it failed, for telling the user; the parser's own message and place are in xml().
    enum class Falha { Nenhuma, Ilegivel, Codificacao, Sintaxe, Limite };
    Falha falha() const;
    // How deep the last token lies: 1 for the root element and what lies directly in it.
    int profundidade() const { return abertos; }

    static constexpr int profundidadeMaxima = 64;

    // Reads the whole stream for nothing but whether it is well-formed within the bounds;
    // raiz, when given, receives the name of the root element (empty when there is none).
    static bool conferir(FILE *f, std::string *raiz = nullptr);

private:
    bool alimentar();
    void escolherLeitura(const QByteArray &inicio);

    FILE *f;
    QByteArray memoria;
    qsizetype posicao = 0;
    QXmlStreamReader r;
    VigiaXml vigia;
    // Files in UTF-8 or Latin-1, all that the program writes, go to the parser as they are;
    // every other encoding is decoded here first, so the watch sees what the parser sees.
    std::optional<QStringDecoder> decodificador;
    bool iniciado = false;
    bool fimDosDados = false;
    bool erro = false;
    Falha causa = Falha::Nenhuma;  // of erro
    bool aposFim = false;
    bool terminado = false;
    int abertos = 0;
    bool fechouAntes = false;  // the last token was an end element, which leaves its depth
    qint64 guardados = 0;
};

#endif
