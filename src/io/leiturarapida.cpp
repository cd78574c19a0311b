/*
 * Parses a simulation text in one forward pass, comparing bytes with the fixed words of the layout
 * and handing each element's attributes to the functions of elementos. lerComoEscrito drives a
 * Leitura, the cursor over the text, which fills a single Atributos used again for each element.
 * An element's values must therefore be consumed before the next tag is read. A mismatch ends the
 * reading with false, and what was already put into the world is not undone here.
 */
#include "io/leiturarapida.h"

#include "io/elementos_xml.h"
#include "core/mundo.h"

#include <cstring>

namespace {

// The attributes each element of the layout may have; a value is text the writer makes of
// numbers, so a byte outside digits, signs, points and separators sends the file elsewhere.
struct Atributos {
    // No table of names below may be longer than this, as atributos() does not check it; the
    // longest, nomesBiota, has 14.
    static constexpr int maximo = 16;
    const char *const *nomes = nullptr;
    int numero = 0;
    QStringView valores[maximo];
    bool presente[maximo] = {};
    // Holds the values of one element back to back, 512 characters in all, with valores pointing
    // into it. The views last until the next atributos(), and those of a copied Atributos would
    // still point into the first one.
    char16_t texto[512];
    int usado = 0;

    // The elements' functions ask for the attributes mostly in the order written.
    bool ler(QLatin1String nome, QStringView &valor) const
    {
        for (int k = 0; k < numero; ++k) {
            // The search starts after the last name found and wraps round: after index 3 of 14 it
            // tries 4 to 13, then 0 to 3. Asking in table order costs one comparison each; another
            // order only costs time.
            const int i = (proximo + k) % numero;
            if (std::size_t(nome.size()) == std::strlen(nomes[i]) &&
                std::memcmp(nome.data(), nomes[i], std::size_t(nome.size())) == 0) {
                proximo = (i + 1) % numero;
                if (!presente[i])
                    return false;
                valor = valores[i];
                return true;
            }
        }
        return false;
    }

    mutable int proximo = 0;
};

// atributos() refuses a name missing from its table, so an attribute added to the writer must be
// added here too, or files that have it leave the quick way.
const char *const nomesSimulacao[] = {"cicles", "borns", "deaths", "energyceil", "grainenergy",
                                      "mutationprobability", "mutationintensity", "size"};
const char *const nomesBiota[] = {"headcolor", "headmass", "reproductionthreshold", "reproductionangle",
                                  "energydistribution", "colisionturnangle", "position", "velocity",
                                  "angularvelocity", "anglecicle", "energy", "age", "generation", "offsprings"};
const char *const nomesSegmento[] = {"color", "mass", "angle", "length", "arcangle", "forces", "angleposition"};
const char *const nomesGrao[] = {"position"};
const char *const nomesParede[] = {"geometry"};

class Leitura {
public:
    explicit Leitura(const QByteArray &t) : p(t.constData()), fim(t.constData() + t.size()) {}

    // Moves p only when the whole word matches, so a caller can try one word after another from
    // the same place. M counts the literal's closing zero, hence M - 1.
    template <std::size_t M>
    bool texto(const char (&esperado)[M])
    {
        const std::size_t n = M - 1;
        if (std::size_t(fim - p) < n || std::memcmp(p, esperado, n) != 0)
            return false;
        p += n;
        return true;
    }

    bool espaco() const { return p < fim && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'); }

    void espacos()
    {
        while (espaco())
            ++p;
    }

    bool acabou() const { return p == fim; }

    // The system identifier of the document type line, up to its closing quote.
    bool identificador()
    {
        while (p < fim && *p != '"') {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c >= 0x7f || c == '<' || c == '>' || c == '&' || c == '%' || c == '\'')
                return false;
            ++p;
        }
        return texto("\"");
    }

    // After the element's name: its attributes, up to ">" (fechado false) or "/>" (true).
    template <std::size_t N>
    bool atributos(const char *const (&nomes)[N], Atributos &a, bool &fechado)
    {
        a.nomes = nomes;
        a.numero = int(N);
        a.proximo = 0;
        std::fill(a.presente, a.presente + N, false);
        a.usado = 0;
        for (;;) {
            const bool separado = espaco();
            espacos();
            if (texto("/>")) {
                fechado = true;
                return true;
            }
            if (texto(">")) {
                fechado = false;
                return true;
            }
            // Also refuses a longer element name: biota matches the word for biot, and its last
            // letter is then found here where white space or the tag's end should be.
            if (!separado)
                return false;
            const char *nome = p;
            while (p < fim && *p >= 'a' && *p <= 'z')
                ++p;
            const std::size_t tamanho = std::size_t(p - nome);
            int qual = -1;
            for (std::size_t i = 0; i < N; ++i) {
                if (std::strlen(nomes[i]) == tamanho && std::memcmp(nomes[i], nome, tamanho) == 0)
                    qual = int(i);
            }
            // A repeated attribute is not well-formed XML, so it is left for the parser to report.
            if (qual < 0 || a.presente[qual] || !texto("=\""))
                return false;
            const int inicio = a.usado;
            while (p < fim && *p != '"') {
                const char c = *p;
                // No letter or plus sign passes: 12;-3.5 is taken, 1e5 stops at the e. The second
                // test keeps the sum of the element's values within texto.
                if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ';') || a.usado == int(sizeof a.texto / 2))
                    return false;
                a.texto[a.usado++] = char16_t(c);
                ++p;
            }
            if (!texto("\""))
                return false;
            a.presente[qual] = true;
            a.valores[qual] = QStringView(a.texto + inicio, a.usado - inicio);
        }
    }

private:
    const char *p;
    const char *fim;
};

}  // namespace

bool lerComoEscrito(Mundo &w, const QByteArray &conteudo, bool fases)
{
    Leitura l(conteudo);
    Atributos a;
    bool fechado = false;
    if (!l.texto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        return false;
    l.espacos();
    if (!l.texto("<!DOCTYPE simulation SYSTEM \"") || !l.identificador() || !l.texto(">"))
        return false;
    l.espacos();
    if (!l.texto("<simulation") || !l.atributos(nomesSimulacao, a, fechado))
        return false;
    elementos::simulacao(w, a);
    elementos::Colocacao colocar{w, {}};
    while (!fechado) {
        l.espacos();
        if (l.texto("<biot")) {
            Biota b;
            b.mundo = &w;  // whose grain energy bounds the energies read
            if (!l.atributos(nomesBiota, a, fechado))
                return false;
            // Taken before the loop below, because the first segment overwrites a.
            elementos::biota(b, a);
            while (!fechado) {
                l.espacos();
                if (l.texto("<segment")) {
                    bool vazio = false;
                    // Only the self-closed form is taken; a segment with a separate end tag goes
                    // to the parser.
                    if (!l.atributos(nomesSegmento, a, vazio) || !vazio)
                        return false;
                    elementos::segmento(b, a);
                } else if (l.texto("</biot")) {
                    l.espacos();
                    if (!l.texto(">"))
                        return false;
                    fechado = true;
                } else {
                    return false;
                }
            }
            // The inner loop ended on true; left so, the outer loop would stop after the first
            // creature.
            fechado = false;
            // The creature enters only now, with its limbs complete, as in the parser's reading.
            elementos::entrar(w, b, fases);
        } else if (l.texto("<grain")) {
            bool vazio = false;
            if (!l.atributos(nomesGrao, a, vazio) || !vazio)
                return false;
            colocar.grao(a);
        } else if (l.texto("<wall")) {
            bool vazio = false;
            if (!l.atributos(nomesParede, a, vazio) || !vazio)
                return false;
            colocar.parede(a);
        } else if (l.texto("</simulation")) {
            l.espacos();
            if (!l.texto(">"))
                return false;
            l.espacos();
            return l.acabou();
        } else {
            return false;
        }
    }
    // <simulation/>: nothing more may follow but white space.
    l.espacos();
    return l.acabou();
}
