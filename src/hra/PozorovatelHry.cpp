/*
 * Compares events field by field, equal only when all six compared fields match, and gives the
 * journal mismatch its message.
 */
#include "hra/PozorovatelHry.h"

PozorovatelHry::~PozorovatelHry() = default;

bool sUdalostHry::operator==(const sUdalostHry& jina) const
{
    return druh == jina.druh && pocitac == jina.pocitac && misto == jina.misto && hodnoty == jina.hodnoty &&
           body == jina.body && celkem == jina.celkem;
}

DenikNesedi::DenikNesedi() : std::runtime_error("hra se odchyluje od sveho deniku") {}
