10 REM Sums a table of quotients of decimals, row by row.
20 x = 0
30 FOR i = 1 TO 2000
40 FOR j = 1 TO 2000
50 x = x + i * 0.5 / (j + 0.25)
60 NEXT j
70 NEXT i
80 PRINT INT(x * 100)
90 SYSTEM
