#ifndef ZENTOKA_AJUDA_H
#define ZENTOKA_AJUDA_H

#include <QWidget>

// Placeholder of the help window.
class Ajuda : public QWidget {
    Q_OBJECT

public:
    explicit Ajuda(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

#endif
