#pragma once

// The rows both breast mass finding pages are laid out in: a caption line
// above each choice, the choices the width of the page.
namespace keen_breast_page
{
constexpr short kX = 4;
constexpr short kLabelWidth = 291;
constexpr short kLabelHeight = 30;
constexpr short kComboWidth = 301;
constexpr short kComboHeight = 35;
// A multiple-choice list shows two lines of chosen values.
constexpr short kListHeight = 60;
} // namespace keen_breast_page
