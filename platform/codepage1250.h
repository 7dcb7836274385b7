// Code page 1250, the code page of every stored text: conversion to and from Unicode (at the screen
// and keyboard only) and the code-page-aware upper and lower case.
#pragma once

#include <string>

namespace planorex {

char32_t Cp1250ToUnicode(unsigned char byte);
// -1 when the character has no byte in the code page.
int UnicodeToCp1250(char32_t code);
unsigned char Cp1250Upper(unsigned char byte);
unsigned char Cp1250Lower(unsigned char byte);
std::string Cp1250UpperCase(std::string text);
std::string Cp1250ToUtf8(const std::string& text);
// Characters outside the code page become '?'.
std::string Utf8ToCp1250(const std::string& text);

}  // namespace planorex
