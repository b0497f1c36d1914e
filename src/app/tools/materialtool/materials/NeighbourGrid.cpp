#include "app/tools/materialtool/materials/NeighbourGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <numeric>

namespace velmora::tools::materialtool::materials {

namespace {

// Far inside the range where a cell number is exact and a point's cell cannot be off by one more
// than the pixel of slack in the cell's side allows for.
constexpr double kFiled = 1e9;

} // namespace

// A pixel of slack keeps two points closer than the reach in neighbouring cells despite the
// rounding of the division.
NeighbourGrid::NeighbourGrid(double reach) : side_(reach + 1) {}

NeighbourGrid::Cell NeighbourGrid::cellOf(AbstractMaterial::Point p) const {
    if (!(std::abs(p.x) <= kFiled && std::abs(p.y) <= kFiled))
        return {};
    return {std::int64_t(std::floor(p.x / side_)), std::int64_t(std::floor(p.y / side_)), true};
}

std::uint64_t NeighbourGrid::key(std::int64_t column, std::int64_t row) {
    return (std::uint64_t(std::uint32_t(column)) << 32) | std::uint32_t(row);
}

void NeighbourGrid::add(AbstractMaterial::Point p) {
    const Cell cell = cellOf(p);
    (cell.filed ? cells_[key(cell.column, cell.row)] : strays_).push_back(count_++);
}

const std::vector<std::size_t>& NeighbourGrid::candidates(AbstractMaterial::Point p) {
    const Cell centre = cellOf(p);
    if (centre.filed) {
        gather(centre);
    } else {
        found_.resize(count_);
        std::iota(found_.begin(), found_.end(), std::size_t(0));
    }
    return found_;
}

// Each cell holds its points in index order, so merging the nine keeps the order. When they hold
// many of the points filed (a dense scribble), marking them in a bit set and reading it in order
// costs one pass instead of one per cell.
void NeighbourGrid::gather(const Cell& centre) {
    cellsNear_.clear();
    std::size_t total = strays_.size();
    for (std::int64_t row = centre.row - 1; row <= centre.row + 1; ++row)
        for (std::int64_t column = centre.column - 1; column <= centre.column + 1; ++column)
            if (const auto cell = cells_.find(key(column, row)); cell != cells_.end()) {
                cellsNear_.push_back(&cell->second);
                total += cell->second.size();
            }
    if (total * kBitsPerWord >= count_)
        markAndRead();
    else
        mergeCells();
}

void NeighbourGrid::mergeCells() {
    found_.assign(strays_.begin(), strays_.end());
    for (const std::vector<std::size_t>* cell : cellsNear_) {
        merged_.clear();
        std::merge(found_.begin(), found_.end(), cell->begin(), cell->end(), std::back_inserter(merged_));
        found_.swap(merged_);
    }
}

void NeighbourGrid::markAndRead() {
    marks_.assign((count_ + kBitsPerWord - 1) / kBitsPerWord, 0);
    const auto mark = [this](const std::vector<std::size_t>& indices) {
        for (const std::size_t i : indices)
            marks_[i / kBitsPerWord] |= std::uint64_t(1) << (i % kBitsPerWord);
    };
    mark(strays_);
    for (const std::vector<std::size_t>* cell : cellsNear_)
        mark(*cell);
    found_.clear();
    for (std::size_t word = 0; word < marks_.size(); ++word)
        for (std::uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1)
            found_.push_back(word * kBitsPerWord + std::size_t(std::countr_zero(bits)));
}

} // namespace velmora::tools::materialtool::materials
