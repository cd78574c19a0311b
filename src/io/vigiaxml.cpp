#include "io/vigiaxml.h"

#include <cstring>
#include <initializer_list>

namespace {

bool letra(std::uint32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A character a name may start with: what is not plain ASCII counts, since it may be one.
bool comecoDeNome(std::uint32_t c)
{
    return letra(c) || c == '_' || c == ':' || c >= 0x80;
}

// The openings after "<" that change how the text goes on until the next ">".
const char *const aberturas[] = {"?", "!--", "![CDATA[", "!ATTLIST"};

}  // namespace

VigiaXml::VigiaXml(std::int64_t expansaoPorReferencia) : porReferencia(expansaoPorReferencia) {}

bool VigiaXml::contar(std::int64_t custo)
{
    expandido += custo;
    return expandido <= expansaoMaxima;
}

void VigiaXml::abertura()
{
    estado = Abertura;
    tamanhoPrefixo = 0;
}

// A reference begins with c ('&' or '%') in the state de, where it returns after the name.
void VigiaXml::referencia(Estado de, std::uint32_t c)
{
    antes = de;
    estado = Referencia;
    percentual = c == '%';
    tamanhoNome = 0;
}

bool VigiaXml::ver(std::uint32_t c)
{
    if (parado)
        return false;
    bool segue = true;
    switch (estado) {
    case Texto:
        if (c == '<')
            abertura();
        else if (c == '&' || c == '%')
            referencia(Texto, c);
        break;
    case Abertura:
        abrir(c);
        if (estado == Marca)
            segue = emMarca(c);
        break;
    case Marca:
        segue = emMarca(c);
        break;
    case Aspas:
        if (c == aspa)
            estado = Marca;
        else if (c == '&' || c == '%')
            referencia(Aspas, c);
        break;
    case Comentario:
        if (c == '>' && fim1 == '-' && fim2 == '-')
            estado = Texto;
        break;
    case Instrucao:
        if (c == '>' && fim1 == '?')
            estado = Texto;
        break;
    case Cdata:
        if (c == '>' && fim1 == ']' && fim2 == ']')
            estado = Texto;
        break;
    case Referencia:
        segue = referenciar(c);
        break;
    }
    fim2 = fim1;
    fim1 = c;
    if (!segue)
        parado = true;
    return segue;
}

// After "<": a comment, an instruction or a section goes on to its own end; every other
// opening is a tag or a declaration. c is the character after the prefix read so far.
void VigiaXml::abrir(std::uint32_t c)
{
    if (tamanhoPrefixo < int(sizeof prefixo) - 1 && c < 0x80) {
        prefixo[tamanhoPrefixo++] = char(c);
        prefixo[tamanhoPrefixo] = '\0';
        bool emParte = false;
        for (const char *a : aberturas) {
            if (std::strcmp(a, prefixo) == 0) {
                fim1 = fim2 = 0;
                if (a == aberturas[0]) {
                    estado = Instrucao;
                } else if (a == aberturas[1]) {
                    estado = Comentario;
                } else if (a == aberturas[2]) {
                    estado = Cdata;
                } else {
                    estado = Marca;
                    declaracaoDeAtributos = true;
                    iguais = 0;
                }
                return;
            }
            emParte = emParte || std::strncmp(a, prefixo, std::size_t(tamanhoPrefixo)) == 0;
        }
        if (emParte)
            return;
    }
    estado = Marca;
    declaracaoDeAtributos = false;
    iguais = 0;
}

bool VigiaXml::emMarca(std::uint32_t c)
{
    switch (c) {
    case '"':
    case '\'':
        aspa = c;
        estado = Aspas;
        return !declaracaoDeAtributos || ++padroes <= padroesDeclarados;
    case '=':
        return ++iguais <= atributosPorMarca;
    case '>':
        estado = Texto;
        return true;
    case '<':
        abertura();
        return true;
    case '&':
    case '%':
        referencia(Marca, c);
        return true;
    default:
        return true;
    }
}

// The characters after "&" or "%". Character references and the five predefined entities add
// one character; every other reference may add as much as the parser lets one reference add.
bool VigiaXml::referenciar(std::uint32_t c)
{
    if (percentual) {
        estado = antes;
        if (comecoDeNome(c) && !contar(porReferencia))
            return false;
        return ver(c);
    }
    if (tamanhoNome == 0 && c == '#') {
        estado = antes;
        return true;
    }
    if (letra(c) && tamanhoNome < int(sizeof nome) - 1) {
        nome[tamanhoNome++] = char(c);
        return true;
    }
    nome[tamanhoNome] = '\0';
    bool predefinida = false;
    if (c == ';') {
        for (const char *p : {"amp", "lt", "gt", "quot", "apos"})
            predefinida = predefinida || std::strcmp(p, nome) == 0;
    }
    estado = antes;
    if (!predefinida && !contar(porReferencia))
        return false;
    return ver(c);
}
