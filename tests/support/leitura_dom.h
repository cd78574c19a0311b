#ifndef ZENTOKA_LEITURA_DOM_H
#define ZENTOKA_LEITURA_DOM_H

#include <cstdio>
#include <string>

class Biota;
class Mundo;
class QDomDocument;

// The files read the way the program first read them: the whole stream into a document tree,
// then the world or the creature from the tree. The reference the one-pass readers are
// compared with; both share the bounds of LeitorXml and what each element gives.
namespace leituraDom {

// The whole stream as a document; it keeps every node read before an error. False on errors.
bool documento(FILE *f, QDomDocument &doc);
// Mundo::load(f, raiz) through the tree.
bool carregar(Mundo &w, FILE *f, std::string *raiz = nullptr);
// Biota::abrir(f) through the tree.
void abrir(Biota &b, FILE *f);

}  // namespace leituraDom

#endif
