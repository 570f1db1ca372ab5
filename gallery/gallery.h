#pragma once
// The gallery window: the fourteen button styles in their three states, the seven frame presets,
// the eight scroll-bar themes and the colour picker in its eight themes, every control live.

#include <QScrollArea>

class QGridLayout;
class QVBoxLayout;

namespace kelvo::gallery {

class GalleryWindow : public QScrollArea {
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget* parent = nullptr);

private:
    void addHeading(const QString& title, const QString& note);
    QGridLayout* addSection();
    void addButtons();
    void addFrames();
    void addScrollers();
    void addPickers();

    QWidget* page_;
    QVBoxLayout* column_;
};

}  // namespace kelvo::gallery
