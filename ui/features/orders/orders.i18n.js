// The texts of the Orders screen and its windows, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('orders', {
  'sale {sale}, costs {costs}': { lg: 'ebitundiddwa {sale}, ebisaasaanyiziddwa {costs}', sw: 'mauzo {sale}, gharama {costs}' },
  'e.g. Rice 25kg, Logo design': { lg: 'okug. Omuceere 25kg, Logo design', sw: 'mf. Mchele 25kg, Muundo wa nembo' },
  'Profit is the sale price less supplier and delivery costs.': {
    lg: "Amagoba gwe muwendo gw'okutunda nga oggyeeko ssente z'omusuubuzi n'ez'okutwala.",
    sw: 'Faida ni bei ya mauzo ukiondoa gharama za msambazaji na za usafirishaji.',
  },
  '+ Order': { lg: '+ Ekyalagiddwa', sw: '+ Oda' },
  'Profit': { lg: 'Amagoba', sw: 'Faida' },
  'No sales yet': { lg: 'Tewannaba kutunda', sw: 'Bado hakuna mauzo' },
  'Sales': { lg: 'Ebitundiddwa', sw: 'Mauzo' },
  'Paid and delivered orders': { lg: "Ebyalagiddwa ebisasuddwa n'ebituusiddwa", sw: 'Oda zilizolipwa na kufikishwa' },
  'Costs': { lg: 'Ensaasaanya', sw: 'Gharama' },
  'Supplier + delivery': { lg: "Omusuubuzi + okutwala", sw: 'Msambazaji + usafirishaji' },
  'Not paid yet': { lg: 'Tebinnasasulwa', sw: 'Bado hazijalipwa' },
  'Customer': { lg: 'Kasitoma', sw: 'Mteja' },
  'Product': { lg: 'Ekintu', sw: 'Bidhaa' },
  'Sale': { lg: 'Okutunda', sw: 'Mauzo' },
  'Status': { lg: 'Embeera', sw: 'Hali' },
  'Pending': { lg: 'Kirindiridde', sw: 'Inasubiri' },
  'Delivered': { lg: 'Kituusiddwa', sw: 'Imefikishwa' },
  'In books': { lg: 'Kiri mu bitabo', sw: 'Iko vitabuni' },
  'Post to books': { lg: 'Kiwandiike mu bitabo', sw: 'Weka vitabuni' },
  'Profit by product': { lg: 'Amagoba ku buli kintu', sw: 'Faida kwa kila bidhaa' },
  'Profit appears here once an order is paid.': {
    lg: 'Amagoba galabika wano ng\'ekyalagiddwa kimaze okusasulwa.',
    sw: 'Faida inaonekana hapa oda ikishalipwa.',
  },
  'Add an order to see the profit on each sale.': {
    lg: "Yongerako ekyalagiddwa olabe amagoba ku buli kutunda.",
    sw: 'Ongeza oda uone faida ya kila mauzo.',
  },
  'When an order is paid, {button} saves two transactions: the sale as business income (Sales) and the supplier and delivery costs as a business expense (Stock & Supplies). An order can be posted once only, so the money is never counted twice.': {
    lg: "Ekyalagiddwa bwe kisasulwa, {button} eterekera entambula bbiri: okutunda ng'enyingiza ya bizinensi (Ebitundiddwa) n'ssente z'omusuubuzi n'ez'okutwala ng'ensaasaanya ya bizinensi (Ebyamaguzi n'ebikozesebwa). Ekyalagiddwa kiwandiikibwa omulundi gumu gwokka, ensimbi ziremenga kubalibwa emirundi ebiri.",
    sw: 'Oda ikilipwa, {button} huhifadhi miamala miwili: mauzo kama mapato ya biashara (Mauzo) na gharama za msambazaji na usafirishaji kama matumizi ya biashara (Mzigo na Vifaa). Oda huwekwa vitabuni mara moja tu, kwa hiyo pesa haihesabiwi mara mbili.',
  },
  'Edit order': { lg: 'Kyusa ekyalagiddwa', sw: 'Hariri oda' },
  'New order': { lg: 'Ekyalagiddwa ekipya', sw: 'Oda mpya' },
  'Quantity': { lg: 'Omuwendo', sw: 'Idadi' },
  'Sale price, total (UGX)': { lg: "Omuwendo gw'okutunda gwonna (UGX)", sw: 'Bei ya mauzo, jumla (UGX)' },
  'Supplier cost (UGX)': { lg: "Ssente z'omusuubuzi (UGX)", sw: 'Gharama ya msambazaji (UGX)' },
  'Delivery and other costs (UGX)': { lg: "Okutwala n'ensaasaanya endala (UGX)", sw: 'Usafirishaji na gharama nyingine (UGX)' },
  'Profit on this order: {profit}': { lg: 'Amagoba ku kyalagiddwa kino: {profit}', sw: 'Faida kwenye oda hii: {profit}' },
  'This order is already in your books, so its amounts can\'t change here.': {
    lg: "Ekyalagiddwa kino kiri dda mu bitabo byo, n'olwekyo ensimbi zaakyo tezisobola kukyusibwa wano.",
    sw: 'Oda hii tayari iko vitabuni mwako, kwa hiyo kiasi chake hakiwezi kubadilishwa hapa.',
  },
  'Delete order': { lg: 'Sangulawo ekyalagiddwa', sw: 'Futa oda' },
  'Order paid': { lg: 'Ekyalagiddwa kisasuddwa', sw: 'Oda imelipwa' },
  'Money in · Sales': { lg: 'Ensimbi eziyingidde · Ebitundiddwa', sw: 'Pesa iliyoingia · Mauzo' },
  'Money out · Stock & Supplies': { lg: "Ensimbi ezifulumye · Ebyamaguzi n'ebikozesebwa", sw: 'Pesa iliyotoka · Mzigo na Vifaa' },
  'Posting saves these as business transactions. It can be done once only for each order.': {
    lg: "Okuwandiika kuterekera bino ng'entambula za bizinensi. Kukolebwa omulundi gumu gwokka ku buli kyalagiddwa.",
    sw: 'Kuweka vitabuni huhifadhi haya kama miamala ya biashara. Hufanyika mara moja tu kwa kila oda.',
  },
  'Mark paid only': { lg: 'Kiteeke nti kisasuddwa kyokka', sw: 'Weka imelipwa tu' },
  'Mark paid and post to books': { lg: 'Kisasuddwa era kiwandiike mu bitabo', sw: 'Imelipwa na weka vitabuni' },
  'Order saved': { lg: 'Ekyalagiddwa kiterekeddwa', sw: 'Oda imehifadhiwa' },
  'Order deleted': { lg: 'Ekyalagiddwa kisanguddwawo', sw: 'Oda imefutwa' },
  'Marked delivered': { lg: 'Kiteekeddwa nti kituusiddwa', sw: 'Imewekwa imefikishwa' },
  'Marked paid': { lg: 'Kiteekeddwa nti kisasuddwa', sw: 'Imewekwa imelipwa' },
  'Posted to your books': { lg: 'Kiwandiikiddwa mu bitabo byo', sw: 'Imewekwa vitabuni mwako' },
  'Delete this order?': { lg: 'Osangulawo ekyalagiddwa kino?', sw: 'Ufute oda hii?' },
  'Delete this order? The two transactions already in your books stay there.': {
    lg: "Osangulawo ekyalagiddwa kino? Entambula ebbiri eziri dda mu bitabo byo zisigalawo.",
    sw: 'Ufute oda hii? Miamala miwili iliyo tayari vitabuni mwako inabaki.',
  },
  '{percent}% of sales': { lg: '{percent}% ku bitundiddwa', sw: '{percent}% ya mauzo' },
  'No orders in {month}': { lg: 'Tewali byalagiddwa mu {month}', sw: 'Hakuna oda katika {month}' },
  '{qty} × {product} for {customer}': { lg: '{qty} × {product} ku lwa {customer}', sw: '{qty} × {product} kwa {customer}' },
});

TindoI18n.add('orders', {
  'sale {sale}, costs {costs}': { lg: 'ebitundiddwa {sale}, ebisaasaanyiziddwa {costs}', sw: 'mauzo {sale}, gharama {costs}' },
  'e.g. Rice 25kg, Logo design': { lg: 'okug. Omuceere 25kg, Logo design', sw: 'mf. Mchele 25kg, Muundo wa nembo' },
  'sales': { lg: 'ebitundiddwa', sw: 'mauzo' },
  'costs': { lg: 'ebisaasaanyiziddwa', sw: 'gharama' },
});

TindoI18n.addCounted({
  '{n} order': { lg: { one: 'Ekyalagiddwa {n}', other: 'Ebyalagiddwa {n}' }, sw: { one: 'Oda {n}', other: 'Oda {n}' } },
  '{n} sold': { lg: { one: 'Ekitundiddwa {n}', other: 'Ebitundiddwa {n}' }, sw: { one: '{n} imeuzwa', other: '{n} zimeuzwa' } },
  '{n} order in {month}.': {
    lg: { one: 'Ekyalagiddwa {n} mu {month}.', other: 'Ebyalagiddwa {n} mu {month}.' },
    sw: { one: 'Oda {n} mwezi {month}.', other: 'Oda {n} mwezi {month}.' },
  },
  '{n} pending order, not counted in profit': {
    lg: { one: 'Ekyalagiddwa {n} ekirindiriddwa, tekibalibwa mu magoba', other: 'Ebyalagiddwa {n} ebirindiriddwa, tebibalibwa mu magoba' },
    sw: { one: 'Oda {n} inayosubiri, haihesabiwi kwenye faida', other: 'Oda {n} zinazosubiri, hazihesabiwi kwenye faida' },
  },
});
