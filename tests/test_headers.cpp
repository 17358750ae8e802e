// Compiles the precompiled test headers (test_headers.h); it holds no code.
