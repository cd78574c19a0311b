#ifndef ZENTOKA_STAT_H
#define ZENTOKA_STAT_H

#include "ui_stat.h"

#include <QWidget>

// The statistics window. It only displays: the world widget's statistics sample writes its
// labels and draws into its two graphs, which is why the form's widgets are public.
class Stat : public QWidget, public Ui::Stat {
    Q_OBJECT

public:
    explicit Stat(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

#endif
