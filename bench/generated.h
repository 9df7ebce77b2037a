#pragma once

#include "bare.h"

#include <QString>

// Deterministic test data for the benchmarks, so that every run measures
// the same files.
namespace generated {

// The most entries a category holds.
constexpr int kEntries = 32767;

// A full category: links of about 80 bytes, notes of about 40, words of
// mixed case with some accented Windows-1252 letters, from a fixed
// generator started at seed.
bare::Rows category(quint32 seed);

// The rows encoded as a category file at path, or the benchmark run ends.
void writeCategory(const QString &path, const bare::Rows &rows);

} // namespace generated
