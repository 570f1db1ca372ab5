#pragma once
// A new button on a plain green container, as a host creates it. The container is shown (off
// screen), so size changes reach the button as they happen.

#include "kelvoclick.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kelvo::test_support {

struct Hosted {
    QWidget container;
    KelvoClick* button;
    explicit Hosted(QSize size = {81, 33}) : button(new KelvoClick(&container)) {
        container.setPalette(QPalette(QColor(10, 200, 30)));
        container.setAutoFillBackground(true);
        container.resize(300, 100);
        container.show();
        EXPECT_TRUE(button->InitProperties());
        button->resize(size);
    }
};

}  // namespace kelvo::test_support
