#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <optional>

namespace rt {

enum class TextAlign { Left, Center, Right, Justify };

// The look of a run of text. An unset field means "leave as it is" when the format is applied, and
// "not the same across the range" when it is read back from a range.
struct TextFormat {
    std::optional<QString> font = std::nullopt;
    std::optional<double> size = std::nullopt;    // pixels
    std::optional<unsigned> color = std::nullopt; // 0xRRGGBB
    std::optional<bool> bold = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    std::optional<bool> underline = std::nullopt;
    std::optional<TextAlign> align = std::nullopt;

    // The format a new field starts with: every field set.
    static TextFormat defaults();
    // The fields set in `over` replace those here.
    void merge(const TextFormat& over);
    // Keeps only the fields that equal those of `other`.
    void intersect(const TextFormat& other);
    // The character part of the set fields, fonts resolved to shipped families.
    QTextCharFormat charFormat() const;
    // The paragraph part (alignment) of the set fields.
    QTextBlockFormat blockFormat() const;
    // Reads every field back from Qt formats.
    static TextFormat fromQt(const QTextCharFormat& chars, const QTextBlockFormat& block);
    bool operator==(const TextFormat&) const = default;
};

} // namespace rt
