// Nothing of its own: the target only compiles a precompiled header.
