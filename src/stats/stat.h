#ifndef ZENTOKA_STAT_H
#define ZENTOKA_STAT_H

#include <QWidget>

// Placeholder of the statistics window.
class Stat : public QWidget {
    Q_OBJECT

public:
    explicit Stat(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

#endif
