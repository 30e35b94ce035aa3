10 REM The 27th Fibonacci number, by the recursive definition. This BASIC's
20 REM functions cannot call themselves, so the recursion is a subroutine
30 REM that keeps its own stack: R = Fib(N).
40 DIM S(100), T(100)
50 P = 0: N = 27: GOSUB 100
60 PRINT R
70 SYSTEM
100 IF N < 2 THEN R = N: RETURN
110 P = P + 1: S(P) = N
120 N = N - 1: GOSUB 100
130 T(P) = R: N = S(P) - 2: GOSUB 100
140 R = R + T(P): P = P - 1: RETURN
