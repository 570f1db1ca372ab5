#pragma once
// Third-party corpora of odd and broken files live beside the project, never inside it. Tests
// that read them run wherever the folder is present; in continuous integration (CI=true) a
// missing folder is a failure, elsewhere the test is skipped.

#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#define KELVO_CORPORA_OR_SKIP(folder)                                                             \
    const QString folder = QStringLiteral(KELVO_CORPORA_DIR);                                     \
    if (!QFileInfo(folder).isDir()) {                                                             \
        if (qEnvironmentVariable("CI") == QLatin1String("true")) FAIL() << "missing " KELVO_CORPORA_DIR; \
        GTEST_SKIP() << "no corpora at " KELVO_CORPORA_DIR;                                       \
    }
