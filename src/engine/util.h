// Small shared helpers. Each keeps its own exact behaviour where it differs
// from the standard library's look-alike (see the comments in util.cpp).
#pragma once

int ipow(int base, int exponent);
int iabs(int x);
float flabs(float x);
float length(float x, float y);
int wrap(int low, int value, int high);
int stoi(const char *text);
int count(char **array);
char **explode(const char *separators, const char *source);
void explode_free(char **array);
