/* Preloaded by scripts/sanitize into the test processes: shared libraries stay loaded until the process ends.
 * A GL driver unloaded when its display closes leaves its own allocations behind without their owner, and the
 * leak check at exit could then neither see the driver's references to them nor name the library. */
int dlclose(void *handle) {
    (void)handle;
    return 0;
}
