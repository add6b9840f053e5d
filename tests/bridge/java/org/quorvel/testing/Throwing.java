// A Java method that throws, to show the native side clears what it leaves pending.
package org.quorvel.testing;

public final class Throwing {
    private Throwing() {}

    public static void fail() { throw new IllegalStateException("no service here"); }

    public static void failWith(long value) { throw new IllegalArgumentException("bad " + value); }
}
