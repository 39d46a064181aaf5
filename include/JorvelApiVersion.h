/*
 * JorvelApi's version, included by JorvelApi.h. This file is the one place
 * the version is written: CMake reads the project's version from these three
 * numbers, and the DLL's version resource and the package are made from it.
 */
#ifndef JORVEL_API_VERSION_H
#define JORVEL_API_VERSION_H

#define JORVEL_VERSION_MAJOR 0
#define JORVEL_VERSION_MINOR 1
#define JORVEL_VERSION_PATCH 0
#define JORVEL_VERSION_STRING "0.1.0"

#endif /* JORVEL_API_VERSION_H */
