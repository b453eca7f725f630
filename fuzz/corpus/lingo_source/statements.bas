symbol led = bpin3
for b2 = 1 to 10 step - 2
if b0 >= 5 and w1 <> 300 then done
serout ("ab", #b3)
lookdown b1, ("ab", "cd", 7), b2
sound portb 1, (c#, 10, b1, 2)
setupserial portb 0, portb 1, N2400
button porta 0, 0, 255, 10, b2, pressed
done: next
