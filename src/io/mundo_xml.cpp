#include "core/mundo.h"

#include "io/elementos_xml.h"
#include "io/escritarapida.h"
#include "io/leitorxml.h"
#include "io/leiturarapida.h"
#include "io/leiturasimulacao.h"
#include "core/parametros.h"
#include "core/faixa.h"

#include "io/formato.h"
#include "core/limites.h"
#include "io/tamanho.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>

using formato::comSinal;
using formato::truncar;

void Mundo::save(FILE *f)
{
    escrita::Saida s(f);
    s.texto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE simulation SYSTEM \"http://zentoka.sourceforge.net/dtd/zentoka.simulation.dtd\">\n"
            "<simulation cicles=\"");
    s.inteiro(comSinal(cicles));
    s.texto("\" borns=\"");
    s.inteiro(comSinal(borns));
    s.texto("\" deaths=\"");
    s.inteiro(comSinal(deaths));
    s.texto("\"\n energyceil=\"");
    s.inteiro(comSinal(energyceil));
    s.texto("\" grainenergy=\"");
    s.inteiro(comSinal(grainenergy));
    s.texto("\" mutationprobability=\"");
    s.inteiro(comSinal(mutationprobability));
    s.texto("\"\n mutationintensity=\"");
    s.inteiro(comSinal(mutationintensity));
    s.texto("\" size=\"");
    s.inteiro(comSinal(width));
    s.caractere(';');
    s.inteiro(comSinal(height));
    s.texto("\">\n");
    const std::size_t paredes = faixa::paredes(this);
    for (const Biota &b : biots)
        escrita::biota(s, b, true, 1, paredes);
    for (const Vetor &g : grains) {
        s.texto("\t<grain position=\"");
        s.inteiro(truncar(g.x));
        s.caractere(';');
        s.inteiro(truncar(g.y));
        s.texto("\"/>\n");
    }
    for (const Parede &w : walls) {
        s.texto("\t<wall geometry=\"");
        s.inteiro(truncar(w.p1.x));
        s.caractere(';');
        s.inteiro(truncar(w.p1.y));
        s.caractere(';');
        s.inteiro(truncar(w.p2.x));
        s.caractere(';');
        s.inteiro(truncar(w.p2.y));
        s.texto("\"/>\n");
    }
    s.texto("</simulation>\n");
}

namespace {

// The world from the parser's tokens. With limparNaRaiz the world is cleared only when the
// root element is a simulation: a file without one leaves it as it was.
bool lerFluxo(Mundo &w, LeitorXml &leitor, std::string *raiz, bool fases, bool limparNaRaiz = false)
{
    const QXmlStreamReader &r = leitor.xml();
    bool naSimulacao = false;
    bool simulacao = false;  // whether a simulation element was read into w
    elementos::Colocacao colocar{w, {}};
    // A creature read so far: it enters the world at its end tag, or where the file breaks off.
    std::optional<Biota> lendo;
    auto entrar = [&] {
        if (lendo)
            elementos::entrar(w, *lendo, fases);
        lendo.reset();
    };
    for (;;) {
        const QXmlStreamReader::TokenType t = leitor.proximo();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
            break;
        const int nivel = leitor.profundidade();
        if (t == QXmlStreamReader::StartElement) {
            const QStringView nome = r.qualifiedName();
            if (nivel == 1) {
                if (raiz)
                    *raiz = nome.toString().toStdString();
                naSimulacao = nome == QLatin1String("simulation");
                simulacao = simulacao || naSimulacao;
                if (naSimulacao && limparNaRaiz)
                    w.clear();
                if (naSimulacao)
                    elementos::simulacao(w, elementos::AtributosFluxo{r.attributes()});
            } else if (nivel == 2 && naSimulacao) {
                const elementos::AtributosFluxo a{r.attributes()};
                if (nome == QLatin1String("biot")) {
                    lendo.emplace();
                    lendo->mundo = &w;  // whose grain energy bounds the energies read
                    elementos::biota(*lendo, a);
                } else if (nome == QLatin1String("grain")) {
                    colocar.grao(a);
                } else if (nome == QLatin1String("wall")) {
                    colocar.parede(a);
                }
            } else if (nivel == 3 && lendo && nome == QLatin1String("segment")) {
                elementos::segmento(*lendo, elementos::AtributosFluxo{r.attributes()});
            }
        } else if (t == QXmlStreamReader::EndElement && nivel == 2) {
            entrar();
        }
    }
    entrar();
    if (simulacao)
        elementos::limitar(w);
    return !leitor.falhou();
}

// The whole of a regular file from where f stands; false for pipes and devices, which are
// read as they come.
bool lerInteiro(FILE *f, QByteArray &texto)
{
    struct stat info;
    if (!f || ::fstat(::fileno(f), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Nothing has been consumed before either refusal, so the parser can still read f from the
    // same place.
    const long inicio = std::ftell(f);
    if (inicio < 0)
        return false;
    // A position past the end counts as nothing left. From byte 200 of 1000 this reserves 801; it
    // is only a hint, and the loop below reads on if the file has grown.
    texto.reserve(qsizetype(std::max<long long>(0, (long long)info.st_size - inicio)) + 1);
    char pedaco[1 << 16];
    std::size_t n;
    while ((n = std::fread(pedaco, 1, sizeof pedaco, f)) > 0)
        texto.append(pedaco, qsizetype(n));
    return true;
}

// Where and why the reader stopped.
void anotar(LeituraSimulacao &l, const LeitorXml &leitor)
{
    const QXmlStreamReader &r = leitor.xml();
    l.falha = leitor.falha();
    l.mensagem = r.hasError() ? r.errorString() : QString();
    l.linha = r.lineNumber();
    // The parser counts the characters it has read on the line: the last one's column.
    l.coluna = std::max<qint64>(1, r.columnNumber());
}

// A regular file's whole text, into a world already cleared: the quick way when the text is
// laid out as the program writes it, else the parser's; its verdict goes to relato.
bool lerTexto(Mundo &w, const QByteArray &texto, std::string *raiz, bool fases, LeituraSimulacao *relato)
{
    const std::uint32_t linhagens = Biota::linhagensCriadas();
    const Parametros antes = Parametros::doMundo(w);
    if (lerComoEscrito(w, texto, fases)) {
        if (raiz)
            *raiz = "simulation";
        elementos::limitar(w);
        return true;
    }
    // What the quick reading made goes, as if it had never been.
    w.clear();
    Biota::definirLinhagensCriadas(linhagens);
    antes.aplicar(w);
    LeitorXml leitor(texto);
    const bool lido = lerFluxo(w, leitor, raiz, fases);
    if (relato)
        anotar(*relato, leitor);
    return lido;
}

}  // namespace

bool Mundo::load(FILE *f, std::string *raiz, bool fasesDoArquivo)
{
    clear();
    if (raiz)
        raiz->clear();
    QByteArray texto;
    if (!lerInteiro(f, texto)) {
        LeitorXml leitor(f);
        return lerFluxo(*this, leitor, raiz, fasesDoArquivo);
    }
    return lerTexto(*this, texto, raiz, fasesDoArquivo, nullptr);
}

LeituraSimulacao lerSimulacao(Mundo &w, FILE *f)
{
    LeituraSimulacao l;
    std::string raiz;
    bool lido = true;
    QByteArray texto;
    if (!lerInteiro(f, texto)) {
        LeitorXml leitor(f);
        lido = lerFluxo(w, leitor, &raiz, false, true);
        anotar(l, leitor);
        l.vazio = leitor.xml().characterOffset() == 0;
    } else {
        // The root first, before the world is touched; a file without a simulation is read
        // on to its end only to tell whether it is well-formed.
        LeitorXml sonda(texto);
        for (;;) {
            const QXmlStreamReader::TokenType t = sonda.proximo();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
                break;
            if (t == QXmlStreamReader::StartElement && sonda.profundidade() == 1) {
                raiz = sonda.xml().qualifiedName().toString().toStdString();
                if (raiz == "simulation")
                    break;
            }
        }
        l.vazio = texto.trimmed().isEmpty();
        if (raiz == "simulation") {
            w.clear();
            lido = lerTexto(w, texto, nullptr, false, &l);
        } else {
            lido = !sonda.falhou();
            anotar(l, sonda);
        }
    }
    l.raiz = QString::fromStdString(raiz);
    if (raiz != "simulation")
        l.resultado = LeituraSimulacao::Resultado::Recusada;
    else if (l.falha != LeitorXml::Falha::Nenhuma)
        l.resultado = LeituraSimulacao::Resultado::Interrompida;
    if (!lido)
        std::fputs("XML Parser error.\n", stderr);
    return l;
}

void Mundo::load(FILE *f)
{
    if (!load(f, nullptr))
        std::fputs("XML Parser error.\n", stderr);
}
