#pragma once

#include "store/categoryfile.h"

#include <QString>

// Deterministic test data for the benchmarks, so that every run measures
// the same files.
namespace generated {

// The most entries a category holds.
constexpr int kEntries = 32767;

// A full category: links of about 80 bytes, notes of about 40, lower-case
// words from a fixed generator started at seed.
categoryfile::Entries category(quint32 seed);

// Writes bytes to path or ends the benchmark run.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace generated
