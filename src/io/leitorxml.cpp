/*
 * Pulls XML tokens out of a file or a byte array without holding the whole text, and stops at
 * input that grows or nests beyond set limits. proximo() asks the parser for a token and, when its
 * data runs out, has alimentar() add the next piece, passed through vigia first. The first piece
 * also settles, in escolherLeitura(), whether the bytes go to the parser as they are or are
 * decoded before. Once erro is set no more tokens come, and falha() tells why.
 */
#include "io/leitorxml.h"

#include <QStringConverter>

namespace {

// The bytes read at a time; a shorter piece is taken as the last one.
constexpr std::size_t pedaco = 1 << 16;

}  // namespace

// vigia gets the entity expansion limit a fresh parser has. With no file the reader starts out
// failed, so the first proximo() already gives Invalid.
LeitorXml::LeitorXml(FILE *arquivo) : f(arquivo), vigia(QXmlStreamReader().entityExpansionLimit())
{
    // Without namespace processing a prefix is just part of the name, and an undeclared one is no
    // error.
    r.setNamespaceProcessing(false);
    if (!f) {
        erro = true;
        causa = Falha::Ilegivel;
    }
}

LeitorXml::LeitorXml(const QByteArray &texto)
    : f(nullptr), memoria(texto), vigia(QXmlStreamReader().entityExpansionLimit())
{
    r.setNamespaceProcessing(false);
}

// The encoding the parser would take: a byte order mark or the first "<" in two or four
// bytes, then the XML declaration's own.
void LeitorXml::escolherLeitura(const QByteArray &inicio)
{
    const auto detectada = QStringConverter::encodingForData(inicio, char16_t('<'));
    QXmlStreamReader sonda(inicio);
    QString declarada;
    bool semDeclaracao = false;
    if (sonda.readNext() == QXmlStreamReader::StartDocument)
        declarada = sonda.documentEncoding().toString();
    else
        semDeclaracao = sonda.error() != QXmlStreamReader::PrematureEndOfDocumentError;
    const bool oito = !detectada || *detectada == QStringConverter::Utf8;
    // Returning with decodificador unset means the parser gets the raw bytes. That holds for 8-bit
    // text that names no encoding, or names UTF-8 or Latin-1.
    if (oito && (semDeclaracao || declarada.isEmpty()))
        return;
    if (oito && !declarada.isEmpty()) {
        const auto nomeada = QStringConverter::encodingForName(declarada.toLatin1().constData());
        if (nomeada && (*nomeada == QStringConverter::Utf8 || *nomeada == QStringConverter::Latin1))
            return;
    }
    // A declared name goes before the detected encoding. A name Qt has no decoder for ends the
    // reading with Codificacao.
    if (!declarada.isEmpty())
        decodificador.emplace(declarada.toLatin1().constData());
    else
        decodificador.emplace(oito ? QStringConverter::Utf8 : *detectada);
    if (!decodificador->isValid()) {
        erro = true;
        causa = Falha::Codificacao;
    }
}

// Gives the parser one more piece; false when there is none or the reading has failed. Input of
// exactly 65536 bytes takes a second, empty read to reach its end.
bool LeitorXml::alimentar()
{
    if (fimDosDados || erro)
        return false;
    QByteArray dados;
    if (f) {
        dados.resize(qsizetype(pedaco));
        dados.truncate(qsizetype(std::fread(dados.data(), 1, pedaco, f)));
    } else {
        dados = memoria.mid(posicao, qsizetype(pedaco));
        posicao += dados.size();
    }
    const std::size_t lidos = std::size_t(dados.size());
    if (lidos < pedaco)
        fimDosDados = true;
    if (lidos == 0)
        return false;
    if (!iniciado) {
        iniciado = true;
        escolherLeitura(dados);
        if (erro)
            return false;
    }
    if (decodificador) {
        // The decoder keeps its state between calls, so a character split across two pieces still
        // comes out whole.
        QString texto = (*decodificador)(dados);
        const std::size_t n = vigia.examinar(texto.utf16(), std::size_t(texto.size()));
        // When vigia takes less than the whole piece, only that beginning is fed and the input
        // counts as ended. Here the count is in UTF-16 units, in the other branch in bytes.
        if (n < std::size_t(texto.size())) {
            texto.truncate(qsizetype(n));
            fimDosDados = true;
        }
        r.addData(texto);
    } else {
        const std::size_t n = vigia.examinar(reinterpret_cast<const unsigned char *>(dados.constData()), lidos);
        if (n < lidos) {
            dados.truncate(qsizetype(n));
            fimDosDados = true;
        }
        r.addData(dados);
    }
    return true;
}

QXmlStreamReader::TokenType LeitorXml::proximo()
{
    if (erro || terminado)
        return QXmlStreamReader::Invalid;
    // An element is uncounted one call late, so abertos still includes it while the caller handles
    // its end token.
    if (fechouAntes) {
        --abertos;
        fechouAntes = false;
    }
    // Text kept from entities and declared defaults, counted as the document builder keeps it.
    if (guardados > r.characterOffset() + VigiaXml::expansaoMaxima) {
        erro = true;
        causa = Falha::Limite;
        return QXmlStreamReader::Invalid;
    }
    for (;;) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::Invalid) {
            // Fed again after an end of the document, the parser first gives this.
            if (aposFim && r.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                // The piece is already in the parser, so it is read again without feeding another.
                // Clearing the flag lets the next premature end reach alimentar().
                aposFim = false;
                continue;
            }
            if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && alimentar())
                continue;
            // An error of the parser's own stays in r; erro is set here for an Invalid without
            // one, or when vigia cut the input.
            if (!r.hasError() || vigia.excedido())
                erro = true;
            return QXmlStreamReader::Invalid;
        }
        // The parser ends the document wherever the data given so far ends after the root;
        // what follows in the stream still counts.
        if (t == QXmlStreamReader::EndDocument && !fimDosDados && alimentar()) {
            aposFim = true;
            continue;
        }
        if (t == QXmlStreamReader::EndDocument)
            terminado = true;
        switch (t) {
        case QXmlStreamReader::StartElement: {
            // Checked before counting, so an element at depth profundidadeMaxima is still accepted
            // and one below it is refused.
            if (abertos >= profundidadeMaxima) {
                erro = true;
                causa = Falha::Limite;
                return QXmlStreamReader::Invalid;
            }
            ++abertos;
            guardados += r.qualifiedName().size();
            const QXmlStreamAttributes atributos = r.attributes();
            // Names count as well as values: an element a with the attribute b="cd" adds 1 + 1 + 2
            // = 4. The sum is compared with the limit on the next call.
            for (const QXmlStreamAttribute &a : atributos)
                guardados += a.qualifiedName().size() + a.value().size();
            break;
        }
        case QXmlStreamReader::EndElement:
            fechouAntes = abertos > 0;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Blank text, and anything outside the root, is not counted.
            if (abertos > 0 && !r.isWhitespace())
                guardados += r.text().size();
            break;
        case QXmlStreamReader::Comment:
            guardados += r.text().size();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            guardados += r.processingInstructionTarget().size() + r.processingInstructionData().size();
            break;
        default:
            break;
        }
        return t;
    }
}

LeitorXml::Falha LeitorXml::falha() const
{
    // vigia is asked first: input it cut short also looks like an unfinished document to the
    // parser, and would pass for a syntax error.
    if (vigia.excedido())
        return Falha::Limite;
    if (causa != Falha::Nenhuma)
        return causa;
    return falhou() ? Falha::Sintaxe : Falha::Nenhuma;
}

// Reads f from its current position to the end of the document, keeping no content but the root's
// name. raiz is emptied first, so it stays empty if no root is reached, but it can hold a name
// even when the result is false, if the error comes after the root's start.
bool LeitorXml::conferir(FILE *f, std::string *raiz)
{
    LeitorXml leitor(f);
    if (raiz)
        raiz->clear();
    for (;;) {
        const QXmlStreamReader::TokenType t = leitor.proximo();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
            return !leitor.falhou();
        if (t == QXmlStreamReader::StartElement && leitor.profundidade() == 1 && raiz)
            *raiz = leitor.xml().qualifiedName().toString().toStdString();
    }
}
